#include "debugwindows/debugviews.h"
#include "shell/session.h"

#include <QWidget>
