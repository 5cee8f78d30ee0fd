// What a screen's drive and folder lists stand for: the volumes, the current folder and its entries.
#pragma once

#include <optional>

#include "gsetup/volumes/volumes.h"

class FolderBrowser {
 public:
  // Scans the volumes. No folder is current yet.
  explicit FolderBrowser(EXTENSION_PAIR Extension) : mVolumes(ScanVolumes()), mExtension(Extension) {}

  const VOLUME_TABLE& Volumes() const { return mVolumes; }
  // A volume path that ends with a backslash.
  const std::u16string& Folder() const { return mFolder; }

  // Makes the folder current and lists it. One that cannot be read has no rows.
  void Open(std::u16string Folder);
  void ListAgain() { Open(mFolder); }

  // Time, size and name of each entry.
  std::vector<std::u16string> Rows() const;

  // Goes into a folder's row, or up for "..". Gives the path of a file's row.
  std::optional<std::u16string> Choose(UINTN Row);

  // Scans the volumes again. When a file system or a drive that cannot be read has come or gone, the current folder
  // keeps its drive under the drive's new number, or, when its drive is the one that went, is no longer current. False
  // when nothing changed.
  bool FollowVolumes();
  // The number of the current folder's volume.
  std::optional<UINTN> FolderVolume() const;
  // The folder that was current until its drive went; empty otherwise.
  const std::u16string& VanishedFolder() const { return mVanishedFolder; }

 private:
  VOLUME_TABLE mVolumes;
  EXTENSION_PAIR mExtension;
  std::u16string mFolder;
  std::u16string mVanishedFolder;
  DIRECTORY_LISTING mListing;
};
