#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QStringList>
#include <QVariant>

namespace brelmx::testing {

// The properties of `object` holding rows or values (a list, a map, a gadget) that differ from
// themselves when read twice with nothing changed between. A Repeater or ListView handed a list
// that compares unequal makes all its delegates anew; a value type without operator== never
// compares equal.
inline QStringList listsUnequalToThemselves(const QObject& object) {
  QStringList names;
  const QMetaObject* meta = object.metaObject();
  for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
    const QMetaProperty property = meta->property(i);
    const QVariant first = property.read(&object);
    const QMetaType type = first.metaType();
    const bool rows = type.id() == QMetaType::QVariantList || type.id() == QMetaType::QVariantMap ||
                      (type.flags() & QMetaType::IsGadget);
    if (rows && first != property.read(&object)) names << QString::fromLatin1(property.name());
  }
  return names;
}

}  // namespace brelmx::testing
