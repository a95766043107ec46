#!/bin/bash

if ! command -v /opt/jdk-21/bin/java >/dev/null; then
echo "Не найдена программа Java:" /opt/jdk-21/bin/java
echo "Выберите папку JDK в «Настройка → Параметры»."
echo "Нажмите Enter, чтобы закрыть окно."
read p
exit 1
fi
echo " " 
echo " " 
echo "---------------------Версия java --------------------------------"
echo " " 
/opt/jdk-21/bin/java -version 
echo " " 
echo "-----------------------------------------------------------------"
echo "-----------------Запуск java программы---------------------------"
echo " " 
/opt/jdk-21/bin/java -Xmx256m -ea lessons.Sum
echo " " 
echo "---------------Конец работы java программы-----------------------"
echo "-----------------------------------------------------------------"
echo " " 
read p
