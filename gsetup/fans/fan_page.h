// The fan tuning page.
#pragma once

void OpenFanPage();
