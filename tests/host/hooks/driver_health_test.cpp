/*
 * Checks how the health of drivers and their controllers is listed, repaired and asked for before
 * a boot, partly through the setup pages and partly by direct calls. The drives test uses
 * simulated disks; the others use SCRIPTED_DRIVER, which installs itself as a health protocol and
 * answers from its own fields, so a changed field shows at the next query. OpenByDriver makes a
 * driver the manager of a device, the link by which a device is traced to its driver.
 */
#include "engine/health/driver_health.h"

#include "board/drives/drives.h"
#include "board/drives/simulated_drive.h"
#include "engine/post/post_screen_protocol.h"
#include "engine/support/device_paths.h"
#include "engine/support/hii_strings.h"
#include "platform/uefi/driver_health.h"
#include "string_ids.h"
#include "tests/host/engine/engine_fixture.h"
#include "tests/host/rig/form_driver.h"
#include "tests/host/rig/whole_setup.h"

namespace {

using HEALTH = EFI_DRIVER_HEALTH_STATUS;
using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

// A nameless driver of one device, which reports what the test says.
struct SCRIPTED_DRIVER : EFI_DRIVER_HEALTH_PROTOCOL {
  SCRIPTED_DRIVER() {
    GetHealthStatus = [](Self* This, EFI_HANDLE Controller, EFI_HANDLE Child, HEALTH* State,
                         EFI_DRIVER_HEALTH_HII_MESSAGE** Messages, EFI_HII_HANDLE* Form) {
      // A lambda must capture nothing to fit the protocol's function pointer, so it finds its
      // object by casting This back to the derived type.
      const auto& Driver = *static_cast<SCRIPTED_DRIVER*>(This);
      // Without a controller, the driver answers for all of its devices.
      if ((Controller != nullptr && Controller != Driver.Device) || Child != nullptr)
        return EFI_UNSUPPORTED;
      *State = Driver.Status;
      // The form and the messages are optional outputs, filled in only if the caller passes a
      // place for them.
      if (Form != nullptr)
        *Form = Driver.Form;
      // One entry more than MessageCount is allocated and not filled in here, as room for the end
      // of the list: 20 messages take 21 entries. release() hands the memory over to the caller.
      if (Messages != nullptr) {
        *Messages = PoolPtr<EFI_DRIVER_HEALTH_HII_MESSAGE>::Allocate(Driver.MessageCount + 1).release();
        std::fill_n(*Messages, Driver.MessageCount, EFI_DRIVER_HEALTH_HII_MESSAGE{gHiiHandle, STR_NO, 0});
      }
      return EFI_SUCCESS;
    };
    // Repair fails and leaves Status as it was, so only the test changes the reported state.
    Repair = [](auto...) { return EFI_DEVICE_ERROR; };
  }

  EFI_HANDLE Device = rig::DevicePath().Pci(5, 0).Install();
  // The object's own address is registered, so a driver must not be copied or moved. This
  // initializer also runs before the constructor's body sets the functions, so queries may start
  // only once the object is complete.
  EFI_HANDLE Handle = rig::Install<EFI_DRIVER_HEALTH_PROTOCOL>(this);
  HEALTH Status = HEALTH::Healthy;
  UINTN MessageCount = 0;
  EFI_HII_HANDLE Form = nullptr;  // that configures the device
};

// The returned interface is not used; what counts is the record that Agent holds Handle open as
// its driver. The function returns void because ASSERT_EQ needs that.
void OpenByDriver(EFI_HANDLE Handle, const EFI_GUID& Protocol, EFI_HANDLE Agent) {
  void* Interface = nullptr;
  ASSERT_EQ(gBS->OpenProtocol(Handle, &Protocol, &Interface, Agent, Handle, EFI_OPEN_PROTOCOL_BY_DRIVER), EFI_SUCCESS);
}

class DriverHealth : public testing::Test, protected rig::WholeSetup {};

TEST_F(DriverHealth, SetupListsAFaultyDriveAndRepairsIt) {
  board::StartDrives();
  rig::Volume::AddSataDisk();
  // Both disks are called "Disk", so their rows differ in status alone. One faulty disk is enough
  // to make the driver's own row read "Repair Required".
  board::SimulatedDrive* Faulty = board::SimulatedDrive::Of(rig::Volume::AddSataDisk().Handle());
  Faulty->NeedsRepair = true;
  Enter();
  Open({"Advanced", "Driver Health", "SATA Drives     Repair Required"});
  EXPECT_TRUE(Shows("Disk     Healthy"));
  rig::SaveScreenshot("controller_health");
  Activate("Disk     Repair Required");
  EXPECT_FALSE(Faulty->NeedsRepair);
  EXPECT_TRUE(Shows("Disk     Healthy"));
  EXPECT_FALSE(Shows("Disk     Repair Required"));
  // Going back one page shows that the driver's summary was worked out anew after the repair.
  rig::PressKey(SCAN_ESC);
  Settle();
  EXPECT_TRUE(Shows("SATA Drives     Healthy"));
}

// The driver's form opens, and leads back to the list of its controllers.
TEST_F(DriverHealth, AControllerThatNeedsConfiguringOpensItsDriversForm) {
  constexpr EFI_STRING_ID kPortSpeed = 2;
  rig::FormDriver Forms({u"Port Speed"});
  rig::ifr::Ifr Speed = rig::ifr::Numeric({.Id = 1});
  // The prompt's string ID comes directly after the opcode header, so overwriting it there gives
  // the numeric question the text "Port Speed".
  std::memcpy(&Speed.Data[sizeof(EFI_IFR_OP_HEADER)], &kPortSpeed, sizeof(kPortSpeed));
  Forms.Publish(rig::ifr::Form(1, Speed));
  SCRIPTED_DRIVER Driver;
  Driver.Status = HEALTH::ConfigurationRequired;
  Driver.Form = Forms.Handle;
  OpenByDriver(Driver.Device, EFI_DEVICE_PATH_PROTOCOL::kGuid, Driver.Handle);
  Enter();
  Open({"Advanced", "Driver Health"});
  Click("Driver At Handle");
  rig::SaveScreenshot("controller_needs_configuring");
  EXPECT_FALSE(Shows("Port Speed"));
  Click("Configuration Required");
  EXPECT_TRUE(Shows("Port Speed"));
  rig::PressKey(SCAN_ESC);
  Settle();
  EXPECT_TRUE(Shows("Configuration Required"));
  EXPECT_FALSE(Shows("Port Speed"));
}

TEST_F(DriverHealth, MessagesAreCappedAndARebootIsAskedFor) {
  // Both variables are static because the lambda below, stored in a function pointer, cannot
  // capture locals.
  static std::vector<std::u16string> Shown;
  static UINT8 Answer = 1;
  gPostScreenProtocol.ShowMessageDialog = [](const CHAR16*, const CHAR16* Text, UINT8, UINT8* Choice) {
    Shown.push_back(Text);
    *Choice = Answer;
    return EFI_SUCCESS;
  };
  SCRIPTED_DRIVER Driver;
  // 77 is no named status, which the list must show as "Unknown".
  Driver.Status = HEALTH{77};
  Driver.MessageCount = 20;
  RebuildDriverHealthList(0);
  EXPECT_THAT(rig::ToUtf8(GetDriverHealthText(0).get()), StartsWith("Driver At Handle "));
  EXPECT_THAT(rig::ToUtf8(GetControllerHealthText(0).get()), EndsWith("     Unknown"));
  EXPECT_EQ(GetControllerHealthText(1), nullptr);
  UINT32 Page = 0;
  RepairDriverHealthItem(0, 0, &Page);
  ASSERT_EQ(Shown.size(), 1u);
  // Twenty messages give a text of only 15 line breaks, so the dialog stays bounded however many a
  // driver reports.
  EXPECT_EQ(std::count(Shown[0].begin(), Shown[0].end(), u'\n'), 15);

  Shown.clear();
  Driver.Status = HEALTH::RebootRequired;
  Driver.MessageCount = 0;
  RepairDriverHealthItem(0, 0, &Page);
  EXPECT_THAT(Shown, ElementsAre(u"Proceed with Sytem Reboot"));
  // Choice 1 declined the reboot and the call returned. Choice 0 accepts it, and the rig throws
  // MachineStopped at the reset.
  Answer = 0;
  EXPECT_THROW(RepairDriverHealthItem(0, 0, &Page), rig::MachineStopped);
  EXPECT_EQ(rig::RequestedReset(), EfiResetCold);
}

TEST_F(DriverHealth, ABootDeviceCountsAsHealthyOnlyWhenItsDriverSaysSo) {
  SCRIPTED_DRIVER Driver;
  const EFI_DEVICE_PATH_PROTOCOL* Path = DevicePathOfHandle(Driver.Device);
  EXPECT_EQ(CheckDeviceDriverHealth(Path), EFI_UNSUPPORTED);
  OpenByDriver(Driver.Device, EFI_DEVICE_PATH_PROTOCOL::kGuid, Driver.Handle);
  EXPECT_EQ(CheckDeviceDriverHealth(Path), EFI_SUCCESS);
  Driver.Status = HEALTH::RepairRequired;
  EXPECT_EQ(CheckDeviceDriverHealth(Path), EFI_UNSUPPORTED);

  // The two handles now hold each other open, and the search for a third must still end.
  OpenByDriver(Driver.Handle, EFI_DRIVER_HEALTH_PROTOCOL::kGuid, Driver.Device);
  // The same interface on another device, which no driver has opened, so the search finds no
  // manager and must give up.
  EFI_HANDLE Other = rig::Install<EFI_DRIVER_HEALTH_PROTOCOL>(&Driver, rig::DevicePath().Pci(6, 0).Install());
  EXPECT_EQ(CheckDeviceDriverHealth(DevicePathOfHandle(Other)), EFI_UNSUPPORTED);
}

}  // namespace
