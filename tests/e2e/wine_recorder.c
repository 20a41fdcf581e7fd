/* A Windows program for the Wine tests: it writes its working directory and
   its arguments, one a line, to wine-args.txt in its working directory.
   Started under a file name holding "window" (a load list gives no
   arguments), it then shows a window titled "Wine Recorder" until the
   window is closed or 30 seconds have passed. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

static LRESULT CALLBACK RecorderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER || message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

static int ShowRecorderWindow(void) {
    WNDCLASSA windowClass = {0};
    windowClass.lpfnWndProc = RecorderProc;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = "WineRecorder";
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    if (!RegisterClassA(&windowClass))
        return 1;
    HWND window = CreateWindowA("WineRecorder", "Wine Recorder", WS_OVERLAPPEDWINDOW, 100, 100, 300,
                                200, NULL, NULL, windowClass.hInstance, NULL);
    if (!window)
        return 1;
    ShowWindow(window, SW_SHOWNORMAL);
    SetTimer(window, 1, 30000, NULL);
    MSG message;
    while (GetMessageA(&message, NULL, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}

int main(int argc, char** argv) {
    char cwd[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof cwd, cwd);
    FILE* out = fopen("wine-args.tmp", "w");
    if (!out)
        return 1;
    fprintf(out, "%s\n", cwd);
    for (int i = 1; i < argc; ++i)
        fprintf(out, "%s\n", argv[i]);
    fclose(out);
    /* The test reads the file once it is whole. */
    MoveFileExA("wine-args.tmp", "wine-args.txt", MOVEFILE_REPLACE_EXISTING);
    char self[MAX_PATH] = "";
    GetModuleFileNameA(NULL, self, sizeof self);
    const char* name = strrchr(self, '\\');
    return strstr(name ? name : self, "window") ? ShowRecorderWindow() : 0;
}
