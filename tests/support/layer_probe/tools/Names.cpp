// Names a window of a subsystem it does not declare: the check must name this file.
const char* window = "frmView";
