#include "engine/support/print.h"

namespace {

constexpr EFI_STATUS kOemBit = kErrorBit >> 1;
constexpr EFI_STATUS kPlatformInitializationBit = kErrorBit >> 2;

constexpr const CHAR8* kWarnings[] = {"EFI_SUCCESS", "EFI_WARN_UNKNOWN_GLYPH", "EFI_WARN_DELETE_FAILURE",
                                      "EFI_WARN_WRITE_FAILURE", "EFI_WARN_BUFFER_TOO_SMALL"};
constexpr const CHAR8* kPlatformWarnings[] = {"EFI_WARN_INTERRUPT_SOURCE_PENDING",
                                              "EFI_WARN_INTERRUPT_SOURCE_QUIESCED"};
// clang-format off
constexpr const CHAR8* kErrors[] = {
    "EFI_LOAD_ERROR",           "EFI_INVALID_PARAMETER",  "EFI_UNSUPPORTED",   "EFI_BAD_BUFFER_SIZE",
    "EFI_BUFFER_TOO_SMALL",     "EFI_NOT_READY",          "EFI_DEVICE_ERROR",  "EFI_WRITE_PROTECTED",
    "EFI_OUT_OF_RESOURCES",     "EFI_VOLUME_CORRUPTED",   "EFI_VOLUME_FULL",   "EFI_NO_MEDIA",
    "EFI_MEDIA_CHANGED",        "EFI_NOT_FOUND",          "EFI_ACCESS_DENIED", "EFI_NO_RESPONSE",
    "EFI_NO_MAPPING",           "EFI_TIMEOUT",            "EFI_NOT_STARTED",   "EFI_ALREADY_STARTED",
    "EFI_ABORTED",              "EFI_ICMP_ERROR",         "EFI_TFTP_ERROR",    "EFI_PROTOCOL_ERROR",
    "EFI_INCOMPATIBLE_VERSION", "EFI_SECURITY_VIOLATION", "EFI_CRC_ERROR",     "EFI_END_OF_MEDIA",
    "EFI_UNDEFINED_29",         "EFI_UNDEFINED_30"};
// clang-format on
constexpr const CHAR8* kPlatformErrors[] = {"EFI_INTERRUPT_PENDING", "EFI_REQUEST_UNLOAD_IMAGE",
                                            "EFI_NOT_AVAILABLE_YET"};
constexpr const CHAR8* kOemErrors[] = {"EFI_DBE_EOF", "EFI_DBE_BOF"};

struct STATUS_RANGE {
  EFI_STATUS First;
  std::span<const CHAR8* const> Names;
};

constexpr STATUS_RANGE kStatusRanges[] = {
    {EFI_SUCCESS, kWarnings},
    {kPlatformInitializationBit, kPlatformWarnings},
    {EFI_LOAD_ERROR, kErrors},
    {kErrorBit | kPlatformInitializationBit, kPlatformErrors},
    {kErrorBit | kOemBit | 1, kOemErrors},
};

}  // namespace

const CHAR8* StatusToName(EFI_STATUS Status) {
  for (const STATUS_RANGE& Range : kStatusRanges) {
    if (Status >= Range.First && Status - Range.First < Range.Names.size())
      return Range.Names[Status - Range.First];
  }
  return nullptr;
}
