#include "gsetup/volumes/folder_browser.h"

#include <algorithm>

#include "engine/support/print.h"

namespace {

constexpr UINTN kMaxFolderLength = 349;
constexpr UINTN kSizeDigits = 10;

// Two blanks are about as wide as a digit, which keeps the names in a column.
std::u16string FormatSizeColumn(const DIRECTORY_ENTRY& Entry) {
  const std::u16string Text = Entry.IsFolder ? u"<DIR>" : FormatText(u"%ld", Entry.Size);
  return std::u16string(Text.size() < kSizeDigits ? 2 * (kSizeDigits - Text.size()) : 0, u' ') + Text;
}

bool HaveSameHandles(const VOLUME_TABLE& First, const VOLUME_TABLE& Second) {
  return std::ranges::equal(First.All, Second.All, {}, &VOLUME::Handle, &VOLUME::Handle) &&
         std::ranges::equal(First.Unreadable, Second.Unreadable, {}, &UNREADABLE_DRIVE::Handle,
                            &UNREADABLE_DRIVE::Handle);
}

}  // namespace

void FolderBrowser::Open(std::u16string Folder) {
  mVanishedFolder.clear();
  mFolder = std::move(Folder);
  mListing = ListDirectory(mVolumes, mFolder, mExtension).value_or(DIRECTORY_LISTING{});
}

std::vector<std::u16string> FolderBrowser::Rows() const {
  std::vector<std::u16string> Rows;
  for (const DIRECTORY_ENTRY& Entry : mListing) {
    const EFI_TIME& Time = Entry.Modified;
    Rows.push_back(FormatText(u"%02d/%02d/%d %02d:%02d     %s        %s", Time.Month, Time.Day, Time.Year, Time.Hour,
                              Time.Minute, FormatSizeColumn(Entry), Entry.Name));
  }
  return Rows;
}

std::optional<std::u16string> FolderBrowser::Choose(UINTN Row) {
  if (Row >= mListing.size())
    return std::nullopt;
  const DIRECTORY_ENTRY& Entry = mListing[Row];
  if (!Entry.IsFolder)
    return mFolder + Entry.Name;
  if (Entry.Name == u"..") {
    if (const UINTN Parent = mFolder.rfind(u'\\', mFolder.size() - 2); Parent != mFolder.npos)
      Open(mFolder.substr(0, Parent + 1));
  } else if (mFolder.size() + Entry.Name.size() < kMaxFolderLength) {
    Open(mFolder + Entry.Name + u'\\');
  }
  return std::nullopt;
}

std::optional<UINTN> FolderBrowser::FolderVolume() const {
  const std::optional<UINTN> Number = ParseVolumeNumber(mFolder);
  return Number && *Number < mVolumes.All.size() ? Number : std::nullopt;
}

bool FolderBrowser::FollowVolumes() {
  VOLUME_TABLE Fresh = ScanVolumes();
  if (HaveSameHandles(Fresh, mVolumes))
    return false;
  const std::optional<UINTN> Number = FolderVolume();
  const EFI_HANDLE Drive = Number ? mVolumes.All[*Number].Handle : nullptr;
  mVolumes = std::move(Fresh);
  const auto Found = std::ranges::find(mVolumes.All, Drive, &VOLUME::Handle);
  if (Drive != nullptr && Found != mVolumes.All.end()) {
    Open(Found->Name + mFolder.substr(mFolder.find(u'\\') + 1));
  } else if (Drive != nullptr) {
    mVanishedFolder = std::exchange(mFolder, {});
    mListing.clear();
  }
  return true;
}
