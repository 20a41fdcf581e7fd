#pragma once
// Pictures from the program's own resources: the button bitmaps and the
// icons compiled into the binary, loaded by name. Each object owns its
// picture until DeleteObject or its destruction.

#include <memory>
#include <string_view>

class CBitmap final {
public:
    CBitmap();
    ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // False, and the bitmap stays empty, when the program has no bitmap NAME.
    bool LoadBitmap(std::string_view name);
    bool DeleteObject();

private:
    friend class CDC;
    struct Picture;
    std::unique_ptr<Picture> m_picture;
};

// An icon resource of the program (WINDOWS_LOGO), drawn at the system icon
// size; the icons of items are the icon service's handles instead.
class CResourceIcon final {
public:
    CResourceIcon();
    ~CResourceIcon();
    CResourceIcon(const CResourceIcon&) = delete;
    CResourceIcon& operator=(const CResourceIcon&) = delete;

    bool LoadIcon(std::string_view name);

private:
    friend class CDC;
    struct Picture;
    std::unique_ptr<Picture> m_picture;
};
