// Uses the whole setup at random, entering it again whenever it ends. The sanitizers and the rig are the judges.
#pragma once

void UseSetupAtRandom(unsigned Seed, unsigned ActionCount);
