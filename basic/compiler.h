// The BASIC compiler: one program text becomes 8085 assembler source.
//
// Every compile is two complete runs over the same text. The first run
// compiles everything and keeps only what it counted (how often each
// variable is referred to, which subroutines, procedures, functions and
// runtime routines are used); the final run compiles again with that
// knowledge, warns about unused elements, may leave them out, orders the
// variables by usage and writes the .asm file. The first error ends the
// compile; it is shown at once as "Error in line N: ...".
//
// The compiler shows nothing itself: its boxes go through `dialogs`, and the
// yields between passes, the warnings window and the opening of an included
// BASIC file at its error line through `compilerhooks`.
#pragma once

#include "common/dialogs.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace kestrel {

// The compiler options of the BASIC window, 1 or 0.
struct compileroptions {
    int32_t optimizevariables = 1;
    int32_t initializevariables = 0;
    int32_t donotcompileunused = 0;
};

// What the generated file's head names, and where the outputs go.
struct compilerenvironment {
    QString title;          // apptitle
    QString version;        // appversion
    QString clockfrequency; // the main window's clock text, "4.0MHz"
    QString lastpath;       // the folder of the output and of relative includes, ending in "/"
};

class compilerhooks {
public:
    virtual ~compilerhooks() = default;
    // One turn of the window message queue between passes.
    virtual void yieldonce() {}
    // The warnings window shows the warnings of the compile just ended.
    virtual void showcompilerwarnings(const QString &) {}
    // An error in an included BASIC file: the second editor opens it at the line.
    virtual void showincludedfile(const QString &, int32_t) {}
};

// The words of a statement: the parse text split at single blanks, 1-based;
// every word past the end of the line is empty.
class wordlist {
public:
    wordlist() = default;
    explicit wordlist(const QString &text);
    const QString &operator[](int n) const;
    int count() const { return static_cast<int>(words.size()); }
    // The words from word n on, joined by single blanks.
    QString from(int n) const;

private:
    QStringList words;
};

enum basictype : int32_t { notype = 0, integertype = 1, shorttype = 2, booleantype = 3 };

struct compileresult {
    int32_t compileerrorline = 0; // the line of the first error, 0 after success
    int32_t includeerrorline = 0; // the error's line within its included file
    QString compilerwarnings;     // "Line N: ..." lines, each ended by CR LF
    QString asmsource;            // the generated source of the last run, lines joined by CR LF
    QString message;              // the success message, "" after an error
    QString outputpath;           // the .asm file written by the last successful compile
};

class basiccompiler {
public:
    basiccompiler(dialogs &boxes, compilerenvironment environment, compileroptions options = {},
                  compilerhooks *hooks = nullptr);

    // Compiles the program named `name` (a file name; a final ".bas" in any
    // case is cut off) from the editor's text. Returns the result, which also
    // stays readable through result().
    const compileresult &runbasiccompiler(const QString &name, const QString &text);

    const compileresult &result() const { return lastresult; }
    compileroptions &options() { return settings; }
    compilerenvironment &environment() { return env; }

    // Reports of the last compile.
    QString variablemapreport() const;
    QString instructionusagereport() const;
    int32_t instructiontotal() const { return usagetotal; }

    // Source line store, read by the tests and the debug logs.
    struct sourceline {
        QString listtext;
        QString parsetext;
        QString asmlabel;
        QString linelabel;
        QString linescope;
    };
    const std::vector<sourceline> &sourcelines() const { return lines; }
    int32_t maintextlines() const { return includes.empty() ? 0 : includes.front().lastline; }

    struct variable {
        QString name;
        int32_t addresscode = 0;
        int32_t arraylength = 0;
        basictype type = notype;
        QString scope;
    };
    const std::vector<variable> &variables() const { return variabletable; }

private:
    struct includedfile {
        QString path;
        QString text;
        int32_t lastline = 0;
        bool assemblerfile = false; // an IncludeASM file: its lines are assembler text
    };
    struct argumentslot {
        QString name;
        QString type;
    };
    struct callable {
        QString name;
        QString resulttype; // functions only
        QString asmlabel;
        std::vector<argumentslot> arguments;
    };
    struct subroutine {
        QString name;
        QString asmlabel;
    };
    struct declaration {
        QString name; // as written, an array with its length; "" for a placeholder
        QString type;
        QString scope;
        int32_t line = 0;
        int32_t optimizekey = 0;
    };
    struct constant {
        QString name;
        QString value;
        QString scope;
    };
    struct codeblock {
        QString text;
        int32_t order = 0;
    };
    // Where an operand lies: a fixed address offset from 0FF00H (a scalar,
    // or an element with a constant index), or an array and the variable
    // that indexes it, kept apart.
    struct reference {
        int32_t addresscode = 0;
        bool indexed = false;
        int32_t arraycode = 0;
        int32_t indexcode = 0;
        basictype indextype = notype;
        bool valid() const { return indexed || addresscode != 0; }
    };
    struct resolved {
        basictype type = notype;
        reference where;
    };
    // An operand text with its type (notype: a constant) and place.
    struct operand {
        QString text;
        basictype type = notype;
        reference where;
    };

    dialogs &boxes;
    compilerenvironment env;
    compileroptions settings;
    compilerhooks *hooks;
    compileresult lastresult;

    // Per compile, crossing from the first run to the final run.
    bool finalrun = false;
    std::vector<int32_t> usagecounts; // by first-run variable index from 0
    std::vector<bool> procused, functionused, subroutineused;
    std::vector<QString> firstrunvariables;
    std::array<bool, 101> runtimeflags{};

    // Per run.
    std::vector<sourceline> lines;
    std::vector<includedfile> includes; // entry 0: the main text
    QString currentscope;
    int32_t currentline = 0;
    int32_t labelcounter = 0;
    int32_t variablebytes = 0;
    bool afterend = false;
    bool insideproc = false;
    bool insidefunction = false;
    bool returnafterthen = false;
    QStringList outputlines;
    qsizetype stacklineindex = -1;
    std::vector<callable> proctable, functiontable;
    std::vector<subroutine> subroutinetable;
    std::vector<declaration> declarationlist;
    std::vector<constant> constanttable;
    QSet<std::pair<QString, QString>> usernametable; // (name, scope) of every user element name met
    std::vector<variable> variabletable;
    // Indexes over the tables above, so that a look-up does not scan a
    // whole table. Each gives what a scan from the start would find first.
    using namescope = std::pair<QString, QString>;
    QHash<namescope, int32_t> variableindex; // (name, scope) to the first entry, from 1
    QSet<QString> variablenames;             // the names of variabletable, in any scope
    QHash<namescope, int32_t> constantlookup; // (name, scope) to the first entry, from 1
    // A name lower-cased to the entries of that name, from 0, in table order.
    QHash<QString, std::vector<int32_t>> variablesbylowername, constantsbylowername;
    QHash<QString, QString> keywordindex;    // a keyword lower-cased to the first keyword of the list so spelt
    QHash<QString, std::vector<int32_t>> procsnamed, functionsnamed; // name to the entries, from 0, in table order
    QHash<QString, int32_t> subroutineindex;  // name to the first entry, from 0
    QHash<QString, int32_t> labelline;        // line label to the first line that carries it, from 0
    QHash<namescope, int32_t> scopedlabelline; // (line label, line scope) to the first such line, from 0
    // Keeps the entry already there: the index names the first match.
    template <typename key, typename value>
    static void indexfirst(QHash<key, value> &index, const key &k, const value &v)
    {
        if (!index.contains(k))
            index.insert(k, v);
    }
    int32_t firstallocated = 0; // indexes into variabletable from 0; [first, last)
    int32_t lastallocated = 0;
    std::vector<codeblock> codeblocks;
    QString variablemap;

    // The open While, For and If blocks.
    struct whilelevel {
        QString top, exit;
    };
    struct forlevel {
        QString top, exit, variable, step;
    };
    struct iflevel {
        QString elselabel, endiflabel;
        bool haselse = false;
    };
    std::vector<whilelevel> whilestack;
    std::vector<forlevel> forstack;
    std::vector<iflevel> ifstack;

    // The temporaries of the expression compiler, and the literals of the
    // Print statement being compiled.
    struct temporary {
        QString name;
        basictype type = notype;
    };
    std::vector<temporary> temptable; // entry 0: the destination slot
    int tempsearchstart = 1;
    QStringList printliterals;

    // The last final run's instruction counts.
    std::array<int32_t, 80> mnemoniccounts{};
    int32_t usagetotal = 0;

    // Driver.
    QString compilebasic(const QString &name, const QString &text);
    void resetrun();
    bool generatecode();
    void emitruntimeroutines();
    bool compilestatement(const wordlist &w);
    bool checkrunparity();
    bool checkwritable(int32_t linenumber);
    bool checkprogramsize();
    struct codeextent {
        int64_t end = 0;       // one past the highest byte of code
        int32_t reachedat = 0; // the line whose code first passes the limit, 0 when none
    };
    bool sizebymnemonics(int64_t limit, codeextent &extent) const;
    codeextent sizebyassembler(int64_t limit) const;
    bool writeoutput(const QString &path);
    void yieldonce();

    // Errors and output.
    bool fail(const QString &message);
    void emitline(const QString &text);
    void emitcodeline(const QString &text);
    void emitlabelline(const QString &label, const QString &text);

    // Source lines and includes.
    // assemblerfile: the "ASM:" lines of the text come from an included
    // assembler file, whose comments begin with ";", not with "'".
    void addsourcetext(const QString &text, bool assemblerfile = false);
    bool scanincludes();
    bool checkinclude(const QString &argument, bool assemblerfile);

    // Declarations, scopes and names.
    bool scandeclarationheads();
    bool readarguments(callable &entry, QString list, const QString &limitmessage);
    bool declarationpass();
    void adddeclaration(const QString &name, const QString &type);
    bool declareconstant(const QString &name, const QString &value);
    bool warnunused(bool used, int32_t line, const QString &what);
    bool warnunuseddeclaration(int32_t index, int32_t line);
    QString newlabel();
    bool checkusername(const QString &name);
    int32_t findvariable(const QString &name); // index from 1, 0 when none
    int32_t findconstant(const QString &name) const;
    void indexkeywords();
    void indexlinelabels();

    // Constants.
    bool checkconstant(QString &text, basictype type);

    // Allocation and layout.
    bool declarevariable(const QString &name, const QString &type, const QString &scope);
    bool allocatevariables();
    void emitcodeblocks();
    void addvariablemapline();
    void appendheader();
    bool compiledim(const QString &name);
    void emitvariableinit(int32_t addresscode, int32_t bytes);
    resolved resolve(const QString &text);
    basictype referencetype(const QString &text);
    reference referenceaddress(const QString &text);

    // Operand emitters.
    static QString addressline(int32_t addresscode);
    operand lookup(const QString &text, const QString &scope = {});
    void emitaddress(const reference &where, basictype elementtype);
    bool emitvalue(basictype type, const operand &value);
    bool emitwidevalue(const operand &value); // HL := a constant, Integer or Short as 16 bits
    void emitloadword();
    void emitstoreword();
    void emitloadshort();
    void emitloadboolean();
    void emitstorebyte();

    // Simple statements.
    // The destination's address pushed, then the left operand in DE and the right one in HL.
    bool emitbinaryoperands(const operand &to, const operand &left, const operand &right);
    void emitstoreresult(basictype type);      // HL through DE, as the type's size
    void emitstoreaccumulator(basictype type); // A through the pushed address
    bool compileassignment(const QString &x, const QString &y, const QString &scopex, const QString &scopey);
    bool compilearithmetic(const QString &x, const QString &y, const QString &op, const QString &z);
    bool compilepeek(const QString &x, const QString &w3);
    bool compilepoke(const QString &w2, const QString &v);
    bool compileget(const QString &x, const QString &w3);
    bool compileput(const QString &w2, const QString &v);
    bool compilebit(const QString &w2, const QString &n, bool set);
    bool checkport(QString text, int32_t &port);
    bool splitprintitems(QString &items);
    bool hasfunctioncall(const QString &text) const;

    // Inline assembler.
    bool compileasmline(const QString &line);

    // Dispatch.
    struct statementrow {
        int number;
        bool (*matches)(basiccompiler &, const wordlist &);
        bool (*compile)(basiccompiler &, const wordlist &);
    };
    static const std::vector<statementrow> &statementrows();
    bool dispatch(const wordlist &w, const std::vector<int> *only);
    bool compilethenstatement(const wordlist &w);

    // Expressions.
    bool isvariablename(const QString &name) const;
    const callable *functionnamed(const QString &name) const; // nullptr inside its own body
    QString newtemp(basictype type);
    QString findtemp(basictype type, const QString &stacktext);
    bool topostfix(const QStringList &infix, QStringList &postfix, QStringList &operands);
    bool compileexpression(const QString &text);

    // Logic operators and control flow.
    void resetblocks();
    QString openblockmessage() const;
    bool compileend();
    bool compilenot(const QString &x, const QString &y);
    bool compilelogic(const QString &x, const QString &y, const QString &op, const QString &z);
    bool emitbooleantest(const QString &b, bool jumpiftrue, const QString &target);
    bool comparisontype(const operand &a, const operand &b, basictype &type);
    bool emitcomparison(const operand &a, const QString &relation, const operand &b, basictype type,
                        const QString &target);
    bool compilewhile(const QString &b, bool negated);
    bool compilewhilecompare(const QString &a, const QString &relation, const QString &b);
    bool compilewend();
    bool compileif(const QString &b, bool negated, const QString &rest);
    bool compileifcompare(const QString &a, const QString &relation, const QString &b, const QString &rest);
    bool compileelse();
    bool compileendif();
    bool compileifthenline(const QString &rest);
    bool compilefor(const QString &v, const QString &s, const QString &e, const QString &t);
    bool compilenext(const QString &v);
    bool compileexitfor();
    bool compilegoto(const QString &label);
    bool compilegosub(const QString &label);
    bool compilereturn();

    // Procedures and functions.
    bool compileunithead(const QString &word, bool isproc);
    bool compileexit();
    bool compileunitend(bool isproc);
    bool compilecall(const QString &text);

    // Print.
    bool compileprint(const QString &portword, const QString &itemtext);
    void emitdigitstage(const QString &out, const QString &next);
    bool printvariable(const QString &out, const QString &item);

    // Reports.
    void countinstructionusage();
    void writedebuglogs();
};

// Four texts laid out in four column widths; a text too long for its column
// pushes the following ones to the right. Trailing blanks are removed.
QString formatcolumns(int w1, int w2, int w3, int w4, const QString &t1, const QString &t2, const QString &t3,
                      const QString &t4);
bool isidentifier(const QString &name);
// The bytes of an 8085 instruction of that mnemonic (in capitals): 1 to 3;
// 0 for a text that is no mnemonic.
int32_t instructionbytes(const QString &mnemonic);
// The first argument of a comma list; the list becomes the rest.
QString splitfirstargument(QString &list);
// n for a Print item "#n" (decimal, no leading zero), 0 for any other word.
int printliteralindex(const QString &word);
bool isarithoperator(const QString &word);
bool isrelation(const QString &word);
QString typeword(basictype type);
QString asmhex2text(int32_t value);
QString asmhex4text(int32_t value);
QString hex4text(int32_t value);
basictype typefromword(const QString &word);

} // namespace kestrel
