#pragma once
// The program's standard output and error as byte streams on every system.

namespace kv {

// On Windows the C runtime turns each "\n" written to a text-mode stream into "\r\n";
// traces and dumps the program writes there must be the same bytes as on Linux, so
// both streams are switched to binary. Nothing to do elsewhere. Call before the first
// write.
void useBinaryStandardStreams();

}  // namespace kv
