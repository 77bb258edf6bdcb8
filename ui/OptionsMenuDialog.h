#pragma once

// The options menu. Its dialog arrives with the options screen; the terms of
// service it links to are opened from other dialogs too.
class OptionsMenuDialog {
 public:
  // Opens the localized "TermsOfServiceURL" through the leave-the-game opener.
  static void ShowTermsOfService();
};
