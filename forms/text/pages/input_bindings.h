// The keys and the screen regions that act on whichever page is showing.
#pragma once

#include "forms/hot_key_table.h"
#include "forms/text/objects/base_object.h"

// Whether gHotKeyTable has the key.
bool IsSetupHotKey(const KEY_RECORD& Key);

class HotKeyObject : public BaseObject {
 public:
  explicit HotKeyObject(const HOT_KEY_ENTRY& Entry) : mEntry(Entry) {}

  EFI_STATUS HandleAction(const ACTION& Action) override;

 private:
  HOT_KEY_ENTRY mEntry;
};

class ApplicationObject;

class MouseRegionObject : public BaseObject {
 public:
  using Handler = void (ApplicationObject::*)(const ACTION& Click);

  MouseRegionObject(ApplicationObject& Application, const TEXT_RECT& Rect, Handler OnClick)
      : mApplication(Application), mRect(Rect), mOnClick(OnClick) {}

  EFI_STATUS HandleAction(const ACTION& Action) override;

 private:
  ApplicationObject& mApplication;
  TEXT_RECT mRect;
  Handler mOnClick;
};
