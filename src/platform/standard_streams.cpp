#include "platform/standard_streams.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <initializer_list>
#endif

namespace kv {

void useBinaryStandardStreams() {
#ifdef _WIN32
    // A stream with no file behind it (a GUI program started without one) gives -2 and
    // is left alone.
    for (FILE* stream : {stdout, stderr}) {
        const int fd = _fileno(stream);
        if (fd >= 0) _setmode(fd, _O_BINARY);
    }
#endif
}

}  // namespace kv
