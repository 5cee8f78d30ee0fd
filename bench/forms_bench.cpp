// Loading a form set and evaluating all its conditions must grow about in step with the number of questions.
#include <benchmark/benchmark.h>

#include "bench/host_heap.h"
#include "forms/expression/conditions.h"
#include "forms/loader/form_sets.h"
#include "forms/tables/tables.h"
#include "tests/host/rig/form_driver.h"

namespace {

using namespace rig::ifr;

// Each question depends on one far from it, and each form lies inside one condition: the worst case for searching.
Ifr MakeForms(int Questions, int PerForm) {
  Ifr Forms;
  for (int First = 0; First < Questions; First += PerForm) {
    const UINT16 FormId = 1 + First / PerForm;
    Ifr Rows = Goto(FormId + 1);
    for (int Id = First + 1; Id <= First + PerForm; ++Id) {
      const Ifr Options = Option(IfrType::Uint8, UINT8{0}, EFI_IFR_OPTION_DEFAULT) + Option(IfrType::Uint8, UINT8{1});
      Rows += SuppressIf(EqIdVal(Questions + 1 - Id, 1),
                         OneOf({.Id = UINT16(Id), .Offset = UINT16(Id % rig::FormDriver::kStoreSize)}, Options));
    }
    Forms += Form(FormId, GrayOutIf(EqIdVal(Questions, 1), Rows));
  }
  return Forms;
}

void LoadAndEvaluate(benchmark::State& State) {
  KeepHeapPages();
  static rig::FormDriver& Driver = (rig::StartFormsBrowser(), *new rig::FormDriver);
  Driver.Publish(MakeForms(State.range(0), State.range(1)));
  for (auto _ : State) {
    LoadFormSets();
    int Shown = 0;
    ForEachControl([&](const SETUP_CONTROL_RECORD& Control) {
      Shown += Control.Kind == CONTROL_KIND::OneOf && EvaluateControlCondition(Control) == CONDITION_STATE::Normal;
    });
    if (Shown != State.range(0))
      State.SkipWithError("not every question was loaded and shown");
  }
}

BENCHMARK(LoadAndEvaluate)
    ->ArgNames({"questions", "per_form"})
    ->Args({500, 25})
    ->Args({5000, 25})
    ->Args({500, 500})
    ->Args({5000, 5000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
