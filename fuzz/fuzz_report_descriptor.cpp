// Feeds arbitrary bytes to the HID report descriptor reader, as a device's
// sysfs file would hand them over.
#include "transport/ReportDescriptor.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // An exact-size copy, so any read past the end hits the allocation's end.
    const std::vector<uint8_t> bytes(Data, Data + Size);
    (void)FeatureReportByteLength(bytes.data(), bytes.size());
    return 0;
}
