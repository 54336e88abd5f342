#include "help/developerpanel.h"

#include "asm/asmkeywords.h"
#include "common/dialogs.h"
#include "common/filehelpers.h"

#include <QDir>

namespace kestrel {

namespace {

loadlogsource &basicsource()
{
    static loadlogsource source;
    return source;
}

} // namespace

const std::array<developerswitch, 6> &developerswitchtable()
{
    static const std::array<developerswitch, 6> table = {{
        {"check_configbits_clip", "Enable Config Bits Clipboard Copy", &developerswitches::configbitsclip},
        {"check_pinfunctions_clip", "Enable Pin Functions Clipboard Copy", &developerswitches::pinfunctionsclip},
        {"check_print_append", "Print Append Code Lines in Compiler Listing", &developerswitches::printappendlines},
        {"check_disable_crypt", "Disable Lines Crypting in Compiler Listing", &developerswitches::disablelinecrypt},
        {"check_print_debug", "Print Debug Comment Lines in Compiler Listing", &developerswitches::printdebuglines},
        {"check_debug_files", "Generate Compiler Debug Txt Files", &developerswitches::debugtxtfiles},
    }};
    return table;
}

void setallswitches(int32_t value)
{
    for (const developerswitch &entry : developerswitchtable())
        developerflags.*entry.flag = value;
}

QString takeasmloadlog()
{
    developerflags.loadlogmode = 1;
    initasmkeywords(nullptr); // the open assembler window's panes keep the words they have
    closeasmkeywords();
    return std::exchange(asmkeywordlog.text, QString());
}

void setbasicloadlogsource(loadlogsource source) { basicsource() = std::move(source); }

QString takecomploadlog()
{
    developerflags.loadlogmode = 1;
    return basicsource() ? basicsource()() : QString();
}

void saveloadlog(dialogs &dialog, const QString &datafolder, const QString &loadlogname, const QString &text)
{
    if (loadlogname.isEmpty() || text.isEmpty()) {
        dialog.mymsgbox("Nothing to save...", msginfo);
        return;
    }
    const QString folder = datafolder + "#load_logs";
    const QString path = folder + "/8085" + loadlogname;
    QString content = text;
    if (content.endsWith("\r\n"))
        content.chop(2);
    content += "\r\n";
    QDir().mkpath(folder);
    if (!replacefile(path, content.toUtf8())) {
        dialog.mymsgbox("The file could not be written:\r\n" + path, msgerror);
        return;
    }
    dialog.mymsgbox("File saved:\r\n" + path, msgok);
}

} // namespace kestrel
