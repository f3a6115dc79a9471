#include "tools/excel/ExcelInterface.h"

#include "app/core/TraceLog.h"

CExcelInterface::~CExcelInterface() {
    if (m_bUsbOpen) {
        m_bUsbOpen = false;
        m_usbDevice.Close();
    }
    AppendTraceLine("In destructor - Before ReleaseDispatch\n");
    AppendTraceLine("In destructor - After ReleaseDispatch\n");
}
