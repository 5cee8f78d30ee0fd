// Where every widget of the graphical setup reports what the user does.
#pragma once

#include "toolkit/widgets/widget_event.h"

// The item is the widget's node. Runs the node's handlers; keys that nothing took go to the hot keys.
void OnSetupItemEvent(WidgetItemId Item, const WIDGET_EVENT& Event, ItemValue& Value, CWidget& Sender);

// True while a date or time editor is open, whose value a periodic refresh would overwrite.
bool IsPageRefreshPaused();
