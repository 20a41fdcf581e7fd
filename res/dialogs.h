#pragma once
// The dock's seven dialog templates as data: for every control its id, kind,
// text with its "&" mnemonic ("&&" shows one "&"), rectangle in dialog units
// and style, in tab order; for the dialog its caption, frame and font. The
// class library builds real dialogs from these tables.

#include <cstdint>
#include <span>
#include <string_view>

namespace res {

// Template ids keep their resource numbers; a template's controls are
// numbered from its own number up, besides OK (1) and Cancel (2).
enum class DialogId : std::uint16_t {
    kEditItem = 300,
    kIcon = 320,
    kParams = 330,
    kPrefs = 340,
    kRun = 360,
    kAbout = 370,
    kSound = 380,
};

// Control ids shared by every dialog.
enum : std::uint16_t { kIdOk = 1, kIdCancel = 2 };

enum : std::uint16_t {
    kEditItemProgramLabel = 301,
    kEditItemProgram = 302,
    kEditItemWorkDirLabel = 303,
    kEditItemWorkDir = 304,
    kEditItemParamsLabel = 305,
    kEditItemParams = 306,
    kEditItemPrompt = 307,
    kEditItemMinimized = 308,
    kEditItemBrowse = 309,
    kEditItemIcon = 310,
    kEditItemIconView = 311,
    kEditItemHelp = 313,
    kEditItemSound = 314,
};

enum : std::uint16_t {
    kIconFileLabel = 321,
    kIconFile = 322,
    kIconGroup = 323,
    kIconView = 324,
    kIconNext = 325,
    kIconPrevious = 326,
    kIconBrowse = 327,
    kIconHelp = 328,
};

enum : std::uint16_t {
    kParamsLabel = 331,
    kParamsEdit = 332,
    kParamsHint = 333,
    kParamsHelp = 334,
};

enum : std::uint16_t {
    kPrefsActivationGroup = 341,
    kPrefsSingleClick = 342,
    kPrefsDoubleClick = 343,
    kPrefsOffsetGroup = 344,
    kPrefsOffset = 345,
    kPrefsOffsetHint = 346,
    kPrefsDropModeGroup = 347,
    kPrefsDropReplaces = 348,
    kPrefsDropParams = 349,
    kPrefsAlignmentGroup = 350,
    kPrefsLeft = 351,
    kPrefsRight = 352,
    kPrefsKeepInFront = 353,
    kPrefsConfirmExit = 354,
    kPrefsHelp = 355,
    kPrefsSizeGroup = 356,
    kPrefsSizeList = 357,
    kPrefsSound = 358,
};

enum : std::uint16_t {
    kRunLabel = 361,
    kRunCommandLine = 362,
    kRunMinimized = 363,
    kRunBrowse = 364,
    kRunHelp = 365,
};

enum : std::uint16_t {
    kAboutIcon = 371,
    kAboutName = 372,
    kAboutVersion = 373,
};

enum : std::uint16_t {
    kSoundFileLabel = 381,
    kSoundFile = 382,
    kSoundPlay = 383,
    kSoundBrowse = 384,
    kSoundHelp = 385,
};

enum class ControlKind : std::uint8_t {
    kPushButton,
    kDefPushButton,
    kEdit, // one line
    kStaticLeft,
    kStaticCenter,
    kStaticRight,
    kIcon, // shows the icon set with STM_SETICON; none in the template
    kGroupBox,
    kAutoCheckBox,
    kAutoRadioButton,
    kListBox, // single selection
};

// Style bits of a control; combine with |.
enum ControlStyle : std::uint16_t {
    kNoStyle = 0,
    kGroup = 0x0001, // starts a group: arrow keys and radio buttons stop here
    kTabStop = 0x0002,
    kHidden = 0x0004,
    kDisabled = 0x0008,
    kAutoHScroll = 0x0010, // the edit's text scrolls as it is typed
    kBorder = 0x0020,
    kVScroll = 0x0040, // list box with a vertical scroll bar
    kNotify = 0x0080,  // list box tells its dialog of clicks and selections
};

constexpr ControlStyle operator|(ControlStyle a, ControlStyle b) {
    return static_cast<ControlStyle>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// Left, top, width and height in dialog units.
struct DialogRect {
    std::int16_t x, y, cx, cy;
};

struct DialogControl {
    std::uint16_t id;
    ControlKind kind;
    std::string_view text;
    DialogRect rect;
    ControlStyle style;
};

enum class DialogFrame : std::uint8_t {
    kCaptionSystemMenu, // caption, modal frame and system menu
    kCaption,           // caption and modal frame, no system menu
};

struct DialogTemplate {
    DialogId id;
    std::string_view caption;
    DialogRect rect; // the position is replaced when the dialog centres itself
    DialogFrame frame;
    std::string_view fontName;
    std::uint16_t fontPoints;
    std::span<const DialogControl> controls; // in tab order
};

// Every template, in the order of their ids.
std::span<const DialogTemplate> DialogTemplates();

// The template ID, or null when there is none.
const DialogTemplate* FindDialogTemplate(DialogId id);

// The control ID of TEMPLATE, or null when it has none.
const DialogControl* FindDialogControl(const DialogTemplate& dialog, std::uint16_t id);

} // namespace res
