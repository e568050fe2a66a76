// The |TOPIC file of a help file: every topic's header and paragraphs, as
// linked records in 4096-byte blocks, uncompressed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "resources/help_document.h"

namespace resgen {

struct TopicFile {
  std::vector<std::uint8_t> bytes;          // the blocks, without the internal file's header
  std::vector<std::uint32_t> topicOffsets;  // each topic's position as contexts and titles name it
};

TopicFile TopicFileBytes(const HelpDocument& document);

// The number under which a jump and the |CONTEXT tree name a topic.
std::uint32_t ContextHash(std::string_view name);

}  // namespace resgen
