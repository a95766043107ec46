#include "app/ide_style.h"

#include "app/baked_icons.h"

QIcon IdeStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                             const QWidget* widget) const {
    // The menu bar's overflow button, created with the menu bar.
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return bakedIcon("more");
    return QProxyStyle::standardIcon(icon, option, widget);
}
