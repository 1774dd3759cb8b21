/*
 * Checks a picture address by its scheme with the shared regular-expression object and returns
 * whether it matched. An address containing "http:" or "https:" is tested against one pattern and
 * one containing "file:" against another; anything else is refused. A refusal shows a message only
 * when asked to.
 */
#include "core/UrlCheck.h"

#include "core/Prompts.h"
#include "core/VbRegExp.h"

bool fctCheckUrl(const QString& pstrUrl, bool pbitShowMsg) {
  // Six characters or fewer, such as "http:/", are refused before any message can be shown.
  if (pstrUrl.size() <= 6) return false;
  bool accepted = false;
  VbRegExp& re = objRegExp();
  if (pstrUrl.contains(QLatin1String("http:")) || pstrUrl.contains(QLatin1String("https:"))) {
    // Nearly every page and picture is served over TLS today.
    re.Pattern = QStringLiteral("^https?://.*\\.[a-zA-Z0-9]{2,3}");
    accepted = re.Test(pstrUrl);
  } else if (pstrUrl.contains(QLatin1String("file:"))) {
    re.Pattern = QStringLiteral("^file://.*\\.[a-zA-Z0-9]{2,3}");
    accepted = re.Test(pstrUrl);
  }
  // Addresses with no known scheme also get this message.
  if (!accepted && pbitShowMsg)
    msgBox(QStringLiteral("Invalid url, please enter a correct url to scan."), PromptButtons::Ok,
           PromptIcon::Information);
  return accepted;
}
