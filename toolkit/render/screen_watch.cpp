#include "toolkit/render/screen_watch.h"

#include <type_traits>
#include <utility>

#include "platform/uefi/console.h"
#include "platform/uefi/graphics.h"
#include "platform/uefi/services.h"

namespace {

UINT64 gDrawCount = 0;
unsigned gWatchDepth = 0;
bool gAllWatched = true;
void (*gBeforeTextOutput)() = nullptr;
bool gTextOutputPrepared = false;

// The preparation may write to the console itself, and that call passes straight on.
template <typename Protocol>
void PrepareFor() {
  if constexpr (std::is_same_v<Protocol, EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL>) {
    if (gBeforeTextOutput && !std::exchange(gTextOutputPrepared, true))
      gBeforeTextOutput();
  }
}

// An instance of a protocol that has been watched: its own members as they were, and whether another driver has since
// put something of its own in front of the stand-ins. Entries stay for good, so that a stand-in that is still reached
// that way keeps finding the member it passes calls on to.
template <typename Protocol>
struct WATCHED_INSTANCE {
  const Protocol* Instance = nullptr;
  Protocol Original{};
  bool Wrapped = false;
};

template <typename Protocol>
class INSTANCES {
 public:
  static constexpr UINTN kMostInstances = 8;

  static WATCHED_INSTANCE<Protocol>* Find(const Protocol* Instance) {
    for (UINTN Index = 0; Index < mCount; ++Index) {
      if (mEntries[Index].Instance == Instance)
        return &mEntries[Index];
    }
    return nullptr;
  }

  // Null when there is no room for another.
  static WATCHED_INSTANCE<Protocol>* Remember(const Protocol* Instance) {
    if (WATCHED_INSTANCE<Protocol>* Known = Find(Instance))
      return Known;
    if (mCount == kMostInstances)
      return nullptr;
    mEntries[mCount].Instance = Instance;
    return &mEntries[mCount++];
  }

 private:
  static inline WATCHED_INSTANCE<Protocol> mEntries[kMostInstances];
  static inline UINTN mCount = 0;
};

// Reading the screen back leaves it as it was; every other call of a watched member may change it.
bool Draws(EFI_GRAPHICS_OUTPUT_BLT_PIXEL*, EFI_GRAPHICS_OUTPUT_BLT_OPERATION Operation, auto...) {
  return Operation != EfiBltVideoToBltBuffer;
}
bool Draws(auto...) {
  return true;
}

template <auto Member>
struct STAND_IN;

// Counts the call, then makes it to the member that it stands in for.
template <typename Protocol, typename... Arguments, EFI_STATUS (*Protocol::*Member)(Protocol*, Arguments...)>
struct STAND_IN<Member> {
  static EFI_STATUS Call(Protocol* This, Arguments... Passed) {
    PrepareFor<Protocol>();
    if (Draws(Passed...))
      ++gDrawCount;
    const WATCHED_INSTANCE<Protocol>* Watched = INSTANCES<Protocol>::Find(This);
    return Watched && Watched->Original.*Member ? (Watched->Original.*Member)(This, Passed...) : EFI_DEVICE_ERROR;
  }
};

template <typename Protocol, auto... Members>
struct MEMBER_WATCH {
  // False when the instance cannot be watched.
  static bool StandIn(Protocol* Instance) {
    WATCHED_INSTANCE<Protocol>* Watched = INSTANCES<Protocol>::Remember(Instance);
    if (!Watched || Watched->Wrapped)
      return false;
    (StandInFor<Members>(*Instance, Watched->Original), ...);
    return true;
  }

  static void StepAside(Protocol* Instance) {
    if (WATCHED_INSTANCE<Protocol>* Watched = INSTANCES<Protocol>::Find(Instance))
      (StepAsideFor<Members>(*Instance, *Watched), ...);
  }

 private:
  template <auto Member>
  static void StandInFor(Protocol& Instance, Protocol& Original) {
    if (Instance.*Member && Instance.*Member != &STAND_IN<Member>::Call) {
      Original.*Member = Instance.*Member;
      Instance.*Member = &STAND_IN<Member>::Call;
    }
  }

  // A member that another driver took over meanwhile is left to it. Standing in front of that again would make the
  // stand-in pass calls on to something that comes back to it, so the instance is not watched again.
  template <auto Member>
  static void StepAsideFor(Protocol& Instance, WATCHED_INSTANCE<Protocol>& Watched) {
    if (Instance.*Member == &STAND_IN<Member>::Call)
      Instance.*Member = Watched.Original.*Member;
    else if (Instance.*Member != Watched.Original.*Member)
      Watched.Wrapped = true;
  }
};

template <typename Protocol>
struct WATCHED;

template <>
struct WATCHED<EFI_GRAPHICS_OUTPUT_PROTOCOL>
    : MEMBER_WATCH<EFI_GRAPHICS_OUTPUT_PROTOCOL, &EFI_GRAPHICS_OUTPUT_PROTOCOL::SetMode,
                   &EFI_GRAPHICS_OUTPUT_PROTOCOL::Blt> {};

template <>
struct WATCHED<EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL>
    : MEMBER_WATCH<EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL, &EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::Reset,
                   &EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::OutputString, &EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::SetMode,
                   &EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::ClearScreen, &EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::SetCursorPosition,
                   &EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::EnableCursor> {};

// The instances installed now. Only these are touched: one that went during the call may have been freed.
template <typename Visitor>
void ForEachDrawingInstance(Visitor Visit) {
  for (const EFI_HANDLE Handle : HandleList(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid)) {
    if (auto* Graphics = HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(Handle))
      Visit(Graphics);
  }
  if (gST->ConOut)
    Visit(gST->ConOut);
  if (gST->StdErr && gST->StdErr != gST->ConOut)
    Visit(gST->StdErr);
}

bool StandInFront() {
  bool All = true;
  ForEachDrawingInstance(
      [&All](auto* Instance) { All = WATCHED<std::remove_pointer_t<decltype(Instance)>>::StandIn(Instance) && All; });
  return All;
}

void StepAside() {
  ForEachDrawingInstance(
      [](auto* Instance) { WATCHED<std::remove_pointer_t<decltype(Instance)>>::StepAside(Instance); });
}

}  // namespace

UINT64 BeginScreenWatch(void (*BeforeTextOutput)()) {
  if (gWatchDepth++ == 0) {
    gBeforeTextOutput = BeforeTextOutput;
    gTextOutputPrepared = false;
    gAllWatched = StandInFront();
  }
  return gDrawCount;
}

bool EndScreenWatch(UINT64 Began) {
  // An instance that could not be watched may have drawn.
  const bool Drawn = gDrawCount != Began || !gAllWatched;
  if (--gWatchDepth == 0)
    StepAside();
  return Drawn;
}
