// The ids of each page's controls of the edit dialog, as their templates give
// them, in the pages' order.
#pragma once

#include <vector>

inline const std::vector<int> kPageIds[] = {
    {1002, 1016, 1017, 1018, 1019},
    {1007, 1008, 1020, 1021, 1025, 1026, 1009, 1032, 1030, 1029, 1031},
    {1012, 1011, 1010, 1023, 1027, 1003, 1004, 1005, 1014, 1024, 1013, 1022, 1028},
};
