#pragma once

#include <QProxyStyle>

// The platform's style with the few stock pictures the main window needs at start-up replaced by
// pre-drawn ones: the stock ones are PNG files whose loading wakes Qt's image-format plugins.
class IdeStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
