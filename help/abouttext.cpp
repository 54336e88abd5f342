#include "help/abouttext.h"

#include "common/apptitle.h"
#include "common/appversion.h"
#include "common/dialogs.h"
#include "help/deployment.h"

#include <QStringList>

namespace kestrel {

QString abouttext(const deploymentsettings &settings)
{
    return QStringList{apptitle + " v" + appversion, {}, {}, apptitle + " official web site is at the following address:",
                       settings.websiteaddress}
        .join("\r\n");
}

void menuabout(dialogs &dialog, const deploymentsettings &settings) { dialog.mymsgbox(abouttext(settings), msgok); }

} // namespace kestrel
