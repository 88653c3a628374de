#pragma once
# include <fstream>
