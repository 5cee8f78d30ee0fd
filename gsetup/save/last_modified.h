// The popup that lists the changes of the last save.
#pragma once

// The Last Modified button of the advanced mode opens it.
void OnLastModifiedButton();
