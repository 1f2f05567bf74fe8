/*
 * Reads what a window shows by copying its client area into a memory bitmap, reading that back as
 * 32-bit rows, and turning Windows' blue-first order into the red-first order the image expects,
 * fully opaque.
 */
#include "tests/support/shownPicture.h"

#include <windows.h>

#include <utility>
#include <vector>

// The client area is copied from the window's device context into 32-bit top-down pixels, blue
// first as Windows keeps them.
bool readShownPicture(const sf::Window& window, sf::Image& picture) {
    const HWND handle = window.getSystemHandle();
    RECT client{};
    // An empty or unreadable client area fails before any drawing object is made.
    if (!GetClientRect(handle, &client) || client.right <= 0 || client.bottom <= 0) {
        return false;
    }
    const int width = client.right;
    const int height = client.bottom;
    const HDC windowContext = GetDC(handle);
    const HDC copyContext = CreateCompatibleDC(windowContext);
    const HBITMAP copy = CreateCompatibleBitmap(windowContext, width, height);
    const HGDIOBJ previous = SelectObject(copyContext, copy);
    const bool copied = BitBlt(copyContext, 0, 0, width, height, windowContext, 0, 0, SRCCOPY);
    // The old bitmap goes back into the copy context before GetDIBits reads the copy, which must
    // not be selected into a context then.
    SelectObject(copyContext, previous);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(format.bmiHeader);
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height; // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // GetDIBits returns the number of rows it copied: anything other than all of them counts as
    // failure.
    const bool read = copied && GetDIBits(copyContext, copy, 0, static_cast<UINT>(height), pixels.data(),
                                          &format, DIB_RGB_COLORS) == height;
    // Released on every path once the copy has been tried, whether or not it worked.
    DeleteObject(copy);
    DeleteDC(copyContext);
    ReleaseDC(handle, windowContext);
    if (!read) {
        return false;
    }
    // Bytes 0 and 2 of each pixel trade places and byte 3 is set to 255; a 3 by 2 area gives 24
    // bytes, so six pixels.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        std::swap(pixels[i], pixels[i + 2]);
        pixels[i + 3] = 255;
    }
    picture.create(static_cast<unsigned int>(width), static_cast<unsigned int>(height), pixels.data());
    return true;
}
