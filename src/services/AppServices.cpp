/*
 * Builds the app services in the order the header declares them and takes them down in exact
 * reverse; the canvas must stay the first member, because the message-box manager is given
 * SystemCanvas::Root() while it is being made.
 */
#include "services/AppServices.h"

#include "platform/MessageBoxManager.h"
#include "services/SaveFailureNotice.h"
#include "services/SystemCanvas.h"
#include "services/SystemHintManager.h"
#include "services/TextManager.h"
#include "services/ToastManager.h"

namespace quorvel {

AppServices::AppServices()
    : canvas_(std::make_unique<SystemCanvas>()),
      messageBoxes_(std::make_unique<MessageBoxManager>(SystemCanvas::Root())),
      text_(std::make_unique<TextManager>()),
      toasts_(std::make_unique<ToastManager>()),
      hints_(std::make_unique<SystemHintManager>()),
      saveFailureNotice_(std::make_unique<SaveFailureNotice>()) {}

AppServices::~AppServices() {
  // The box layer hangs from the canvas: it goes first.
  saveFailureNotice_.reset();
  hints_.reset();
  toasts_.reset();
  text_.reset();
  messageBoxes_.reset();
  canvas_.reset();
}

}  // namespace quorvel
