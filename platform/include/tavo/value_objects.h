// Value objects of the base library: value lists and types, colours, fonts, borders, pictures.
#pragma once

#include "com/unknown.h"

// Values and lists made by a platform class.
struct IValueFactory : IUnknown {
    static constexpr GUID iid = com::guid("A89A27EA-9190-4F45-BA27-B6A3287E26A8");
};

// A list of values (the choices of a property editor).
struct IValueList : IUnknown {
    static constexpr GUID iid = com::guid("7B05864B-A85B-4FC3-828D-86C4DC9EC572");
};

// Script value type information.
struct IValueTypes : IUnknown {
    static constexpr GUID iid = com::guid("267B5678-97C9-40F4-984F-725143AACBDA");
};

// The description of a script method call.
struct IMethodCallInfo : IUnknown {
    static constexpr GUID iid = com::guid("8BF9A79D-667C-4615-92D9-8A3FF4F70668");
};

// A colour property value.
struct IColorValue : IUnknown {
    static constexpr GUID iid = com::guid("9CD510C3-ABFC-11D4-9434-004095E12FC7");
};

// A font property value.
struct IFontValue : IUnknown {
    static constexpr GUID iid = com::guid("9CD510C4-ABFC-11D4-9434-004095E12FC7");
};

// A border property value.
struct IBorderValue : IUnknown {
    static constexpr GUID iid = com::guid("86A06996-185D-4E6C-B2D1-39EAD2C43549");
};

// A picture property value.
struct IPictureValue : IUnknown {
    static constexpr GUID iid = com::guid("A94DED2B-D473-4394-AC44-51501435CCEF");
};

// A line-style value giving pictures for line drawing.
struct IPictureProvider : IUnknown {
    static constexpr GUID iid = com::guid("2FC4B4EC-1BA7-4C64-A1F1-0AFAEA2C0C46");
};

// A strip of images.
struct IImageStrip : IUnknown {
    static constexpr GUID iid = com::guid("36ABA6D0-DA61-11D4-84C5-008048DA06DF");
};

// A picture in a value list.
struct IPictureChoice : IUnknown {
    static constexpr GUID iid = com::guid("9C4B74E9-CE58-4964-94B5-5DE411B1DC34");
};

// A bitmap image.
struct IBitmapImage : IUnknown {
    static constexpr GUID iid = com::guid("3F2FF350-7524-11D5-BF75-0050BAE2BC79");
};

// Standard message texts by number.
struct IStandardTexts : IUnknown {
    static constexpr GUID iid = com::guid("EAA39DA8-2C58-4C96-A6AE-066812EEE352");
};

namespace tavo {
// A multi-language string value.
struct ILocalString : IUnknown {
    static constexpr GUID iid = com::guid("FD68C620-4B24-11D4-9415-008048DA11F9");
};
}  // namespace tavo
