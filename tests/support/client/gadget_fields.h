#pragma once

#include <QMetaProperty>
#include <QVariant>
#include <QVariantMap>

namespace brelmx::testing {

// A value type's fields by name, so a test reads a row of gadgets field by field as the QML does;
// anything but a gadget has no fields.
inline QVariantMap gadgetFields(const QVariant& value) {
  QVariantMap fields;
  const QMetaObject* meta = value.metaType().metaObject();
  if (!meta || (value.metaType().flags() & QMetaType::PointerToQObject)) return fields;
  for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
    const QMetaProperty property = meta->property(i);
    fields.insert(QString::fromLatin1(property.name()), property.readOnGadget(value.constData()));
  }
  return fields;
}

}  // namespace brelmx::testing
