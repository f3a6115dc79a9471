#pragma once
// Where the gauge link tells the user what went wrong, and where it gets the
// texts it hands back to a page. The program's reporter shows the message
// boxes in the language in use; a link without one shows nothing.
#include "core/CString.h"

namespace gaugelink {

enum class LinkFailure {
    NotOpened,       // no gauge found, or it would not open
    NoConfiguration, // configuration 1 could not be set
    NoInterface,     // interface 0 could not be claimed
};

class LinkReporter {
  public:
    virtual ~LinkReporter() = default;
    virtual void Report(LinkFailure failure) = 0;
    // The text of NotOpened, which a listing also makes its status.
    virtual CString NotOpenedText() const = 0;
    // The status after a listing: complete, or nothing (complete) came.
    virtual CString ListingStatus(bool complete) const = 0;
};

} // namespace gaugelink
