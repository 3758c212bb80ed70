// One field of a plain measurement-viewer record: a private member with its
// default and the public Get/Set pair named after the field.
#pragma once

// Leaves the class in the private section; put it after the public members.
#define ZYN_RECORD_FIELD(Type, Name, ...)                                                                    \
public:                                                                                                      \
    Type Get##Name() const                                                                                   \
    {                                                                                                        \
        return m_##Name;                                                                                     \
    }                                                                                                        \
    void Set##Name(const Type& value)                                                                        \
    {                                                                                                        \
        m_##Name = value;                                                                                    \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    Type m_##Name { __VA_ARGS__ };
