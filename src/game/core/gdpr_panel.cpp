/*
 * Open only records the callback and the consent answer; the next Update acts on them, running the
 * callback at once or showing the container for the accept button.
 */
#include "game/core/gdpr_panel.h"

#include "game/services/services.h"

namespace game {

void GDPRPanel::Awake() {
  instance_ = this;
  if (eng::Button* button = AcceptButton.Get()) button->onClick.Add(this, &GDPRPanel::OnAccept);
  Close();
}

void GDPRPanel::Open(std::function<void()> callback) {
  acceptCallback = std::move(callback);
  consentGiven = Services::Ads().HasConsent();
  showBultInConsent = true;
}

void GDPRPanel::Update() {
  if (!showBultInConsent) return;
  // Cleared first, so each Open is acted on once.
  showBultInConsent = false;
  if (consentGiven) {
    if (acceptCallback) acceptCallback();
    Close();
  } else if (eng::GameObject* container = Container.Get()) {
    container->SetActive(true);
  }
}

void GDPRPanel::OnAccept() {
  if (acceptCallback) acceptCallback();
  Close();
}

void GDPRPanel::Close() {
  if (eng::GameObject* container = Container.Get()) container->SetActive(false);
}

}  // namespace game
