// The program's entry point: the application supplies app_main().
#include <windows.h>

void app_main();

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  app_main();
  return 0;
}
