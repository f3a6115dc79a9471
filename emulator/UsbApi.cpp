// The libusb 0.1 entry points on the real usb.h types, answered by the
// emulator. Linked in place of libusb, or preloaded in front of it.
#include "emulator/Emulator.h"

#include <usb.h>

// Exports each libusb 0.1 entry point with C linkage and default visibility, so this library can
// replace libusb at link time or be preloaded ahead of it. Each function forwards its arguments
// unchanged to the single Emulator instance and returns that instance's result. The bus list,
// handles and device state live in the emulator; the only state here is usb_busses and the fixed
// error text.
#define GAUGEEMU_API extern "C" __attribute__((visibility("default")))

using gaugeemu::Emulator;

// Declared by usb.h with C++ linkage; global variable names are not mangled.
__attribute__((visibility("default"))) struct usb_bus* usb_busses = nullptr;

// Every entry point goes through Emulator::Instance(), so all calls share one emulator.
GAUGEEMU_API void usb_set_debug(int level) {
    Emulator::Instance().SetDebug(level);
}
GAUGEEMU_API void usb_init(void) {
    Emulator::Instance().Init();
}
GAUGEEMU_API int usb_find_busses(void) {
    return Emulator::Instance().FindBusses();
}
GAUGEEMU_API int usb_find_devices(void) {
    return Emulator::Instance().FindDevices();
}
GAUGEEMU_API struct usb_bus* usb_get_busses(void) {
    return Emulator::Instance().GetBusses();
}
// The handle is whatever the emulator hands out; the transcript records an open as 1 for a handle
// and 0 for none.
GAUGEEMU_API usb_dev_handle* usb_open(struct usb_device* dev) {
    return Emulator::Instance().Open(dev);
}
GAUGEEMU_API int usb_close(usb_dev_handle* dev) {
    return Emulator::Instance().Close(dev);
}
GAUGEEMU_API int usb_set_configuration(usb_dev_handle* dev, int configuration) {
    return Emulator::Instance().SetConfiguration(dev, configuration);
}
GAUGEEMU_API int usb_claim_interface(usb_dev_handle* dev, int interface) {
    return Emulator::Instance().ClaimInterface(dev, interface);
}
GAUGEEMU_API int usb_release_interface(usb_dev_handle* dev, int interface) {
    return Emulator::Instance().ReleaseInterface(dev, interface);
}
// Bytes, size and timeout pass through unchanged, and the emulator's count or error is returned as
// the call's result.
GAUGEEMU_API int usb_bulk_write(usb_dev_handle* dev, int ep, const char* bytes, int size, int timeout) {
    return Emulator::Instance().BulkWrite(dev, ep, bytes, size, timeout);
}
GAUGEEMU_API int usb_bulk_read(usb_dev_handle* dev, int ep, char* bytes, int size, int timeout) {
    return Emulator::Instance().BulkRead(dev, ep, bytes, size, timeout);
}
// libusb 0.1 takes the endpoint as unsigned here, unlike the int of the bulk calls.
GAUGEEMU_API int usb_clear_halt(usb_dev_handle* dev, unsigned int ep) {
    return Emulator::Instance().ClearHalt(dev, ep);
}
GAUGEEMU_API int usb_resetep(usb_dev_handle* dev, unsigned int ep) {
    return Emulator::Instance().ResetEndpoint(dev, ep);
}
GAUGEEMU_API int usb_reset(usb_dev_handle* dev) {
    return Emulator::Instance().Reset(dev);
}
// This non-portable extension is routed to the emulator like the other calls.
GAUGEEMU_API int usb_detach_kernel_driver_np(usb_dev_handle* dev, int interface) {
    return Emulator::Instance().DetachKernelDriver(dev, interface);
}
GAUGEEMU_API struct usb_device* usb_device(usb_dev_handle* dev) {
    return Emulator::Instance().DeviceOf(dev);
}
// Every failure reports the same fixed text. It is kept in a static array because the call returns
// a non-const char*.
GAUGEEMU_API char* usb_strerror(void) {
    static char text[] = "gauge emulator error";
    return text;
}
