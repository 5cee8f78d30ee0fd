// Finds the pages that submenus lead to, in their own form set or in another.
#pragma once

// Sets the target of every REF; run whenever pages have come or gone. A REF that leads nowhere stays on its own page.
void ResolveRefTargets();
