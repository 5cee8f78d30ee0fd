#include "toolkit/input/focus.h"

#include <algorithm>

#include "toolkit/core/loop.h"
#include "toolkit/input/input_manager.h"

namespace {

struct FOCUS_ENTRY {
  bool CanFocus() const { return Enabled && Element; }

  Weak<CElement> Element;
  bool Enabled = true;
};

class CFocusManager final : public CKeyListener {
 public:
  using Iterator = std::vector<FOCUS_ENTRY>::iterator;

  CFocusManager() { GetInputManager().KeyListeners.Add(this); }

  Iterator Locate(const CElement* Element) {
    if (!Element)
      return Entries.end();
    return std::find_if(Entries.begin(), Entries.end(),
                        [=](const FOCUS_ENTRY& Entry) { return Entry.Element == Element; });
  }

  bool CanFocus(const CElement* Element) {
    const Iterator Entry = Locate(Element);
    return Entry != Entries.end() && Entry->Enabled;
  }

  void DropDestroyed() {
    std::erase_if(Entries, [](const FOCUS_ENTRY& Entry) { return !Entry.Element; });
  }

  void DropFocus() {
    if (CElement* Old = std::exchange(Focused, nullptr))
      Old->OnFocusLost();
  }

  void OnKey(KeyAction Action) override;

  std::vector<FOCUS_ENTRY> Entries;  // in the order in which they were added
  Weak<CElement> Focused;
  Weak<CElement> DefaultKeyElement;

 private:
  CElement* GetKeyTarget();
};

CFocusManager& GetFocusManager() {
  static CFocusManager& Instance = *new CFocusManager;
  return Instance;
}

CElement* CFocusManager::GetKeyTarget() {
  if (!Focused->GetForwardKeysToNext())
    return Focused;
  DropDestroyed();
  const Iterator Next = Locate(Focused) + 1;
  return Next == Entries.end() ? nullptr : Next->Element.Get();
}

void CFocusManager::OnKey(KeyAction Action) {
  Ref<CElement> Element = Focused.Get();
  if (!Element) {
    if (DefaultKeyElement)
      DefaultKeyElement->OnKey(Action);
    return;
  }
  // A forwarding element without a neighbour to forward to drops the key.
  CElement* Target = GetKeyTarget();
  if (!Target || Target->OnKey(Action))
    return;
  do {
    Element = Element->GetParent();
  } while (Element && !Element->OnKey(Action));
}

template <typename Position>
CElement* FirstEnabled(Position From, Position To) {
  const Position Found = std::find_if(From, To, [](const FOCUS_ENTRY& Entry) { return Entry.CanFocus(); });
  return Found == To ? nullptr : Found->Element.Get();
}

bool IsAmong(std::span<CElement* const> Elements, const CElement* Element) {
  return std::find(Elements.begin(), Elements.end(), Element) != Elements.end();
}

}  // namespace

CElement* FindFocusElement(FocusQuery Query) {
  CFocusManager& Manager = GetFocusManager();
  Manager.DropDestroyed();
  std::vector<FOCUS_ENTRY>& Entries = Manager.Entries;
  if (Entries.empty())
    return nullptr;
  const auto Current = Manager.Locate(Manager.Focused);
  switch (Query) {
    case FocusQuery::Previous:
      return Manager.Focused ? FirstEnabled(std::make_reverse_iterator(Current), Entries.rend()) : nullptr;
    case FocusQuery::Next: return Manager.Focused ? FirstEnabled(Current + 1, Entries.end()) : nullptr;
    case FocusQuery::FirstAdded: return Entries.front().Element;
    case FocusQuery::LastAdded: return Entries.back().Element;
    case FocusQuery::LastEnabled: return FirstEnabled(Entries.rbegin(), Entries.rend());
    case FocusQuery::FirstEnabled: return FirstEnabled(Entries.begin(), Entries.end());
    case FocusQuery::Current: return Manager.Focused;
  }
  return nullptr;
}

void AddFocusElement(CElement* Element, bool Enabled) {
  CFocusManager& Manager = GetFocusManager();
  if (const auto Entry = Manager.Locate(Element); Entry != Manager.Entries.end()) {
    Entry->Enabled = Enabled;
    return;
  }
  if (Manager.Entries.size() == Manager.Entries.capacity())
    Manager.DropDestroyed();
  Manager.Entries.push_back({Element, Enabled});
}

void InsertFocusElements(CElement* Anchor, std::span<CElement* const> Elements) {
  CFocusManager& Manager = GetFocusManager();
  if (Manager.Locate(Anchor) == Manager.Entries.end())
    return;
  std::erase_if(Manager.Entries,
                [&](const FOCUS_ENTRY& Entry) { return Entry.Element != Anchor && IsAmong(Elements, Entry.Element); });
  auto Position = Manager.Locate(Anchor);
  for (CElement* Element : Elements) {
    if (Element != Anchor)
      Position = Manager.Entries.insert(Position + 1, {Element});
  }
}

void RemoveFocusElements(std::span<CElement* const> Elements) {
  CFocusManager& Manager = GetFocusManager();
  if (IsAmong(Elements, Manager.Focused))
    Manager.Focused = nullptr;
  std::erase_if(Manager.Entries, [&](const FOCUS_ENTRY& Entry) { return IsAmong(Elements, Entry.Element); });
}

void RelinkFocusGroup(std::span<CElement* const> Elements) {
  CFocusManager& Manager = GetFocusManager();
  auto Position = std::find_if(Manager.Entries.begin(), Manager.Entries.end(),
                               [&](const FOCUS_ENTRY& Entry) { return IsAmong(Elements, Entry.Element); });
  for (const CElement* Element : Elements) {
    const auto Entry = Manager.Locate(Element);
    if (Entry == Manager.Entries.end() || Entry < Position)
      continue;
    std::rotate(Position, Entry, Entry + 1);
    ++Position;
  }
}

void ClearFocusList() {
  CFocusManager& Manager = GetFocusManager();
  if (!IsMainLoopQuitting())
    Manager.DropFocus();
  Manager.Focused = nullptr;
  Manager.Entries.clear();
}

void SetFocusElement(CElement* Element) {
  CFocusManager& Manager = GetFocusManager();
  if (!Manager.CanFocus(Element))
    return;
  const Weak<CElement> Target = Element;
  Manager.DropFocus();
  // Losing the focus runs a handler, which may have given it to another element, or unlisted the target.
  if (Manager.Focused != Target.Get())
    Manager.DropFocus();
  if (!Manager.CanFocus(Target))
    return;
  Manager.Focused = Target;
  Target->OnFocusGained();
}

void UnfocusElement(CElement* Element) {
  if (GetFocusManager().Focused == Element)
    GetFocusManager().DropFocus();
}

void FocusFirstElement() {
  SetFocusElement(FindFocusElement(FocusQuery::FirstEnabled));
}

void EnsureFocus() {
  if (!GetFocusManager().CanFocus(GetFocusManager().Focused))
    FocusFirstElement();
}

CElement* GetDefaultKeyElement() {
  return GetFocusManager().DefaultKeyElement;
}

void SetDefaultKeyElement(CElement* Element) {
  GetFocusManager().DefaultKeyElement = Element;
}
