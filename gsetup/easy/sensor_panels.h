// What moves on the easy page: the sensors' values, the temperature history and the turning fans.
#pragma once

// When the page is built.
void AddEasySensorRows();

// Reads every sensor and sets the fans turning. The page must have its widgets.
void StartEasySensors();
void StopEasyFans();

// Reads one sensor, because a real one is slow. After the last the history gains a point.
void EasySensorTick();
