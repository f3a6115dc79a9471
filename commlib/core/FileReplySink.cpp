/*
 * Writes a reply through a WholeFileWriter, passing text replies through the CR LF normalizer
 * first. A descriptor is returned only after a successful flush, else -1.
 */
#include "commlib/core/FileReplySink.h"

namespace commlib::core {

FileReplySink::FileReplySink(std::string targetPath, bool text) : file_(std::move(targetPath)), text_(text) {}

bool FileReplySink::Append(std::string_view bytes) {
    if (!text_)
        return file_.Append(bytes);
    converted_.clear();
    lineEnds_.Append(bytes, converted_);
    return file_.Append(converted_);
}

int FileReplySink::ContentDescriptor() {
    return file_.Flush() ? file_.Descriptor() : -1;
}

} // namespace commlib::core
