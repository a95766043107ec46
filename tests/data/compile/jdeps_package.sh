#!/bin/bash
echo " "
echo "------------------------jdeps-----------------------------"
echo " "
/opt/jdk-21/bin/jdeps school/tasks/Main.class
echo " "
echo "----------------------------------------------------------"
read p
