#pragma once

#include <QColor>

/// The fixed colours of the status lines.
namespace StatusColor {

inline constexpr QColor busy(0, 0, 0);
inline constexpr QColor error(255, 0, 0);
inline constexpr QColor success(39, 150, 66);
inline constexpr QColor brightSuccess(0, 255, 0);
inline constexpr QColor prompt(255, 255, 255);

}  // namespace StatusColor
