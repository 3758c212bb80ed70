// What an insert page needs of the dialog that hosts it: the name and layer
// fields of the dialog's header. The insert dialog implements it; page tests
// give a page a small fake host.
#pragma once

#include <QString>

class ZynLSInsertHost
{
public:
    virtual ~ZynLSInsertHost() = default;

    // Current text of the layer chooser.
    virtual QString GetLayerName() const = 0;
    // Text of the name field without white space at either end.
    virtual QString GetSystemName() const = 0;
    // Selects the layer whose text equals `name` exactly; an unknown name
    // changes nothing.
    virtual void SetLayerName(const QString& name) = 0;
    // Puts `name` into the name field.
    virtual void onSpeakerNameChanged(const QString& name) = 0;
};
