#include "forms/text/pages/screen_metrics.h"

#include "engine/text_screen/text_screen.h"
#include "forms/text_application.h"

namespace {

constexpr FRAME_RECORD kSmallFrames[] = {
    {FRAME_KIND::Main, {1, 3, 51, 20}, EFI_BLUE, EFI_BACKGROUND_LIGHTGRAY},
    {FRAME_KIND::Title, {0, 0, 80, 1}, EFI_WHITE, EFI_BACKGROUND_BLUE},
    {FRAME_KIND::ItemHelp, {54, 3, 25, 9}, EFI_BLUE, EFI_BACKGROUND_LIGHTGRAY},
    {FRAME_KIND::KeyHelp, {54, 13, 25, 9}, EFI_BLUE, EFI_BACKGROUND_LIGHTGRAY},
    {FRAME_KIND::TabStrip, {0, 1, 80, 1}, EFI_LIGHTGRAY, EFI_BACKGROUND_BLUE},
    {FRAME_KIND::Footer, {0, 23, 80, 1}, EFI_LIGHTGRAY, EFI_BACKGROUND_BLUE},
};

constexpr FRAME_RECORD kLargeFrames[] = {
    {FRAME_KIND::Main, {1, 3, 64, 26}, EFI_BLUE, EFI_BACKGROUND_LIGHTGRAY},
    {FRAME_KIND::Title, {0, 0, 100, 1}, EFI_WHITE, EFI_BACKGROUND_BLUE},
    {FRAME_KIND::ItemHelp, {67, 3, 32, 11}, EFI_BLUE, EFI_BACKGROUND_LIGHTGRAY},
    {FRAME_KIND::KeyHelp, {67, 16, 32, 13}, EFI_BLUE, EFI_BACKGROUND_LIGHTGRAY},
    {FRAME_KIND::TabStrip, {0, 1, 100, 1}, EFI_LIGHTGRAY, EFI_BACKGROUND_BLUE},
    {FRAME_KIND::Footer, {0, 30, 100, 1}, EFI_LIGHTGRAY, EFI_BACKGROUND_BLUE},
};

constexpr SCREEN_METRICS kSmallGrid = {24, kSmallFrames};
constexpr SCREEN_METRICS kLargeGrid = {37, kLargeFrames};

const SCREEN_METRICS* gScreenMetrics = &kSmallGrid;

}  // namespace

const SCREEN_METRICS& GetScreenMetrics() {
  return *gScreenMetrics;
}

void SetUpEngineScreenMetrics() {
  SelectTextMode();
  gScreenMetrics = gTextColumns == kMaxTextColumns ? &kLargeGrid : &kSmallGrid;
}
