/*
 * Builds a complete write out of the single write calls an implementation supplies, so that
 * partial writes and interruptions are handled in one place.
 */
#include "engine/storage/FileSystemOps.h"

#include <cerrno>

namespace engine {

int FileSystemOps::writeAll(int fd, std::string_view text, size_t& written) {
    written = 0;
    while (written < text.size()) {
        size_t n = 0;
        const int error = write(fd, text.data() + written, text.size() - written, n);
        written += n;
        if (error == EINTR) {
            // Ten bytes may go out as 4, then EINTR, then 6.
            continue;
        }
        if (error != 0) {
            return error;
        }
        if (n == 0) {
            return EIO;
        }
    }
    return 0;
}

} // namespace engine
