/*
 * Creates a state object owned by the input it is attached to, and signals an error change only
 * when the value differs.
 */
#include "input_state.h"

namespace brelmx::ui {

InputState::InputState(QObject* parent) : QObject(parent) {}

InputState* InputState::qmlAttachedProperties(QObject* object) { return new InputState(object); }

void InputState::setError(bool error) {
  if (error == m_error) return;
  m_error = error;
  emit errorChanged();
}

}  // namespace brelmx::ui
