// The program's entry point: the toolkit owns the start-up and runs the application's main
// function, `void app_main()`, when everything is in place.
#include <windows.h>

#include "core/startup.hpp"

void app_main();

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return velmora::run_application(&app_main); }
