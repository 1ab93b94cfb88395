// The eleven library calls. nifsim.h declares them with the library's function types, so a
// definition that drifts from what the program resolves does not compile.
#include "CSimulator.h"
#include "Export.h"
#include "fieldbus/library.h"
#include "simulator/nifsim.h"

namespace {

CSimulator& Sim() {
    return CSimulator::Instance();
}

}  // namespace

NIFB_EXPORT NifStatus NIFAPI nifOpenSession(const char* reserved, Descriptor* session) {
    return Sim().OpenSession(reserved, session);
}

NIFB_EXPORT NifStatus NIFAPI nifGetInterfaceList(Descriptor session, NifCount* count,
                                                 InterfaceRecord* records) {
    return Sim().GetInterfaceList(session, count, records);
}

NIFB_EXPORT NifStatus NIFAPI nifOpenLink(Descriptor session, std::int32_t reserved1,
                                         const char* interfaceName, std::int32_t reserved2,
                                         Descriptor* link) {
    return Sim().OpenLink(session, reserved1, interfaceName, reserved2, link);
}

NIFB_EXPORT NifStatus NIFAPI nifGetDeviceList(Descriptor link, DeviceRecord* records,
                                              NifCount* count, std::uint16_t* aux) {
    return Sim().GetDeviceList(link, records, count, aux);
}

NIFB_EXPORT NifStatus NIFAPI nifOpenPhysicalDevice(Descriptor link, std::int32_t reserved,
                                                   const char* deviceTag, Descriptor* device) {
    return Sim().OpenPhysicalDevice(link, reserved, deviceTag, device);
}

NIFB_EXPORT NifStatus NIFAPI nifGetVFDList(Descriptor device, VfdRecord* records, NifCount* count) {
    return Sim().GetVfdList(device, records, count);
}

NIFB_EXPORT NifStatus NIFAPI nifOpenVfd(Descriptor device, const char* vfdTag, Descriptor* vfd) {
    return Sim().OpenVfd(device, vfdTag, vfd);
}

NIFB_EXPORT NifStatus NIFAPI nifGetBlockList(Descriptor vfd, std::int32_t selector,
                                             BlockRecord* records, NifCount* count) {
    return Sim().GetBlockList(vfd, selector, records, count);
}

NIFB_EXPORT NifStatus NIFAPI nifReadObject(Descriptor vfd, const char* objectName, void* buffer,
                                           std::uint32_t* size) {
    return Sim().ReadObject(vfd, objectName, buffer, size);
}

NIFB_EXPORT NifStatus NIFAPI nifWriteObject(Descriptor vfd, const char* objectName,
                                            const void* buffer, std::uint32_t size) {
    return Sim().WriteObject(vfd, objectName, buffer, size);
}

NIFB_EXPORT NifStatus NIFAPI nifClose(Descriptor descriptor) {
    return Sim().Close(descriptor);
}
