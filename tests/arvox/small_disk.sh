#!/usr/bin/env bash
# small_disk.sh PROGRAM...: runs PROGRAM with ARVOX_SMALL_DISK naming a folder
# on a file system of 1 MiB and ARVOX_READ_ONLY_DISK one on a read-only file
# system, where this process may mount them (as root); without them the cases
# that need them are skipped. Mounted for all to see, so that Wine's server,
# which opens files for Windows programs, sees them too.
disks=$(mktemp -d)
mkdir "$disks/small" "$disks/read-only"
cleanup() {
  umount "$disks/small" "$disks/read-only" 2>/dev/null
  rm -rf "$disks"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
if mount -t tmpfs -o size=1m tmpfs "$disks/small" 2>/dev/null; then
  export ARVOX_SMALL_DISK=$disks/small
fi
if mount -t tmpfs -o size=1m,ro tmpfs "$disks/read-only" 2>/dev/null; then
  export ARVOX_READ_ONLY_DISK=$disks/read-only
fi
"$@"
