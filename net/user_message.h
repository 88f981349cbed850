// A message the network runtime wants a person told of. The runtime never
// shows anything; the window, the CLI or the emulator decide how to.
#pragma once

#include <QString>

namespace vantor {

struct UserMessage {
    enum class Caption {
        Given,            // the caption text below
        ApplicationName,  // the program's own name
        PlatformDefault,  // whatever the platform shows when none is given
    };
    QString text;
    Caption captionKind = Caption::ApplicationName;
    QString caption;

    static UserMessage WithCaption(QString text, QString caption)
    {
        return {std::move(text), Caption::Given, std::move(caption)};
    }
    static UserMessage WithAppName(QString text) { return {std::move(text), Caption::ApplicationName, {}}; }
    static UserMessage WithDefaultCaption(QString text) { return {std::move(text), Caption::PlatformDefault, {}}; }

    friend bool operator==(const UserMessage&, const UserMessage&) = default;
};

}  // namespace vantor
