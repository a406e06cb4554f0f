// The Qt headers that the platform layer includes most, on top of the standard ones. Only
// the platform layer sees Qt.
#pragma once

#include "StdPch.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>
