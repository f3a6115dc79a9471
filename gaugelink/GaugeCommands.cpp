/*
 * Builds the ASCII command texts sent to the gauge. The directory, read and write commands take
 * their folder from a GaugeSelection: an older gauge, or a newer one whose page has no storage or
 * folder yet, falls back to a fixed datalog path. File names are upper-cased and cut before a
 * known extension, so the gauge receives only the base name.
 */
#include "gaugelink/GaugeCommands.h"

#include "core/Ascii.h"

namespace gaugelink {

namespace {

bool IsSd(const CString& text) {
    return ascii::EqualsNoCase(text, "sd");
}

// The folder path of a read or write: "/dev/datalog" unless a newer gauge
// has both selectors set; MediaType decides the storage until then.
CString TransferFolder(const GaugeSelection& s) {
    if (!s.newProtocol)
        return "/dev/datalog";
    if (s.storage.IsEmpty() || s.folder.IsEmpty())
        return IsSd(s.mediaType) ? "/sd/datalog" : "/dev/datalog";
    // Only "sd", in any case, selects "/sd/"; anything else selects "/dev/". Storage "Gage" with
    // folder "export" gives "/dev/export".
    return CString((IsSd(s.storage) ? "/sd/" : "/dev/") + s.folder);
}

// The first occurrence counts only when it lies after the first character.
int FindAfterFirst(const CString& name, const char* ext) {
    const int pos = name.Find(ext);
    return pos > 0 ? pos : -1;
}

} // namespace

CString DirectoryCommand(const GaugeSelection& s) {
    // Unlike TransferFolder, the listing ignores MediaType when a selector is missing.
    if (!s.newProtocol || s.storage.IsEmpty() || s.folder.IsEmpty())
        return "dir /dev/datalog";
    return CString((IsSd(s.storage) ? "dir /sd/" : "dir /dev/") + s.folder);
}

CString ReadCommandBase(const CString& upperName) {
    // The extensions are tried in order. "A.BIN.CSV" is cut at ".CSV" and gives "A.BIN", while a
    // name that is just ".CSV" stays whole.
    for (const char* ext : {".CSV", ".BIN", ".BMP", ".TXT"}) {
        const int pos = FindAfterFirst(upperName, ext);
        if (pos > 0)
            return upperName.Left(pos);
    }
    return upperName;
}

CString WriteCommandBase(const CString& upperName) {
    // Here a match at position 0 also cuts, so ".CSV" gives an empty base.
    const int pos = upperName.Find(".CSV");
    return pos < 0 ? upperName : upperName.Left(pos);
}

CString ReadCommand(const GaugeSelection& selection, const CString& listedName) {
    return CString("read " + TransferFolder(selection) + "/" + ReadCommandBase(ascii::Upper(listedName)));
}

CString WriteCommand(const GaugeSelection& selection, const CString& hostName) {
    return CString("write " + TransferFolder(selection) + "/" + WriteCommandBase(ascii::Upper(hostName)));
}

CString ScreenCaptureCommand() {
    return "read /sd/datalog/SCREEN";
}

CString UserVelocityQueryCommand(const CString& name, const CString& unit) {
    return "get user " + name + " " + unit;
}

CString UserVelocityStoreCommand(const CString& name, const CString& value, const CString& unit) {
    return "set user " + name + " " + value + " " + unit;
}

CString ThicknessQueryCommand() {
    return "get thk";
}

} // namespace gaugelink
