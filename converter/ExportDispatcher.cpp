#include "ExportDispatcher.h"

#include "DetailedBody.h"
#include "DetailedHead.h"
#include "GridExport.h"
#include "LinearExport.h"
#include "nativefile/RecordIndex.h"

namespace converter {

using namespace nativefile;

bool ExportDataLoggerFile(DataLoggerSession& session, int mode, CsvOutput& out) {
    const std::int32_t type = session.fileType;
    const bool detailed = mode == 1;
    if (type == 6 || type == 7 || type == 9 || type < 0 || type > 12)
        return false;
    // A file whose index cannot hold its positions fails before its first
    // line, rather than after pages of headings.
    if (!IndexHoldsPositions(session, PositionCount(session.ids.grid)))
        return false;
    if (type == 0 || type == 8)
        return ExportLinear(session, mode, out);
    if (detailed)
        return WriteDetailedHead(session, out) && ExportDetailedBody(session, out);
    switch (type) {
    case 1:
        return ExportGridLinearPoints(session, out);
    case 2:
    case 10:
        return ExportGrid2D(session, out);
    case 12:
        return ExportGrid4D(session, out);
    default:
        return ExportGrid3D(session, out);
    }
}

} // namespace converter
