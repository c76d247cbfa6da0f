// The one instance of each empty client, made on first use and kept for the process.
#include "framework/services/ads/empty_clients.h"

namespace Zelvane::Monetization {

AdmobAdClient* AdmobAdClient::Instance() {
  static AdmobAdClient client;
  return &client;
}

void AdmobAdClient::ResetForTests() { Instance()->ResetClientState(); }

IronSourceAdClient* IronSourceAdClient::Instance() {
  static IronSourceAdClient client;
  return &client;
}

void IronSourceAdClient::InternalInit() {
  _banner = std::make_unique<IronSourceBannerLoader>(this);
  _interstitial = std::make_unique<IronSourceInterstitialLoader>(this);
  _rewarded = std::make_unique<IronSourceRewardedLoader>(this);
  isInitialized.store(true);
}

void IronSourceAdClient::ResetForTests() { Instance()->ResetClientState(); }

NoneAdClient* NoneAdClient::Instance() {
  static NoneAdClient client;
  return &client;
}

}  // namespace Zelvane::Monetization
