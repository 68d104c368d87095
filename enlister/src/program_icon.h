// The program's icon, for the title bar and the minimised window.
#pragma once

class Fl_RGB_Image;

const Fl_RGB_Image* ProgramIcon();
