// The rows of the hook list, one list for each kind of handler, and the rule by which they run.
#pragma once

#include <algorithm>
#include <span>

#include "engine/hooks/hooks.h"
#include "engine/input/keys.h"
#include "engine/text_screen/screen_colours.h"

inline constexpr UINTN kMaxHookHandlers = 6;

template <typename Signature>
struct HOOK_ROW {
  HOOK_ID Id;
  Signature* Handlers[kMaxHookHandlers] = {};  // in the order in which they run
};

template <typename Signature>
using HOOK_LIST = std::span<const HOOK_ROW<Signature>>;

extern const HOOK_LIST<void()> gPlainHooks;
extern const HOOK_LIST<UINT64(void*)> gOneArgumentHooks;
extern const HOOK_LIST<void(void*, void*)> gTwoArgumentHooks;
extern const HOOK_LIST<bool()> gPostPasswordHook;
extern const HOOK_LIST<KeyAction(KEY_RECORD)> gMapKeyHook;
extern const HOOK_LIST<KeyAction(const MOUSE_ACTION_RECORD*)> gMapMouseHook;
extern const HOOK_LIST<void(CHAR16*, UINTN)> gEncodePasswordHook;
extern const HOOK_LIST<void(SCREEN_COLOURS&)> gScreenColoursHook;
extern const HOOK_LIST<void(const VariableCache&, const MESSAGE_RECORD*)> gLoadDefaultsHook;

// What runs for an id: the handlers of its row, or without a row the default, which may be null.
template <typename Signature>
class HookEntries {
 public:
  HookEntries(HOOK_LIST<Signature> List, HOOK_ID Id, std::type_identity_t<Signature*> Default) : mRow{Id, {Default}} {
    for (const HOOK_ROW<Signature>& Row : List) {
      if (Row.Id == Id)
        mRow = Row;
    }
  }

  Signature* const* begin() const { return mRow.Handlers; }
  Signature* const* end() const { return std::find(begin(), begin() + kMaxHookHandlers, nullptr); }

  // Returns the last handler's result, or zero without one.
  template <typename... Types>
  auto Run(Types&&... Arguments) const {
    using Result = std::invoke_result_t<Signature*, Types&...>;
    if (begin() == end())
      return Result();
    for (Signature* Handler : std::span(begin(), end() - 1))
      Handler(Arguments...);
    return end()[-1](Arguments...);
  }

 private:
  HOOK_ROW<Signature> mRow;
};
