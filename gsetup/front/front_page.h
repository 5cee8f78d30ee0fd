// The front page: the launcher that shows once the user has left the setup pages.
#pragma once

// At the start of each run.
void BuildFrontPage();
